/* Demo municipality, exercise 2013: client row, entities, budget structure, creditors, purchasing units. */

/* -- client and schema version -- */
INSERT INTO CADCLI (EMPRESA, MEXER, CLNT1, ENDERE, CGC, CID, EST, BLOQBANCO, BLOQNOME, BLOQMSG, OBRIG_DIARIA_LIQ, ESTOQUE_SETOR)
VALUES (1, '2013', 'PREFEITURA MUNICIPAL DE SÃO JOÃO DA CONCEIÇÃO', 'Praça da Matriz, 100 - Centro', '29.547.010/0001-23',
        'São João da Conceição', 'RJ', 'N', NULL, NULL, 'N', '1');

INSERT INTO VERSAO (NROSCRIPT) VALUES (7512);

/* the reports' logo: a small shield drawn for the demo (PNG) */
INSERT INTO LOGO (CODIGO, LOGO) VALUES (1, x'89504E470D0A1A0A0000000D4948445200000040000000400802000000250BE689000001184944415478DAEDDABB11C2301084611741EC9898984A288222288722A8890E2065C0239DEE76A5135EC605FC1F8FB119EDF29AFCB50820001C70385DD35E7B021C2FF7549700020820C0BE00CFC7FA7BCD01D84C8F333A01AAF56E8300B87A9F4100010410E0FF01BA91E959484FA3FA430304ACB773AA4B000104104080BE00DD89C7013E4F9952D5370052190AF59563D60C86727DFD9C78ACA15A6F3AE81E65B0D45B4FEAFB1B8CF56D53836E0663BA672BC1FE28EC6FBC7FECC13338EA9D6B1586C157EF9FDB600DEEFAE85E086270A763064F4143B01EB3D8721BE2F5B0C959EB4F22F2A5676DE6EC06603D78F4673160EB29ABC582019B4E9C5D6E1A18F5C4DDE8978154CF1DBE561793132C77D9F5DA4E2778BD014DC9A980A0339A110000000049454E44AE426082');

/* -- accounting entities: 1 prefeitura, 2 câmara, 3 health fund without court code -- */
INSERT INTO TABEMPRESA (EMPRESA, NOME, ENDERECO, BAIRRO, FONE, TIPO, MNOME, CODAUDESP, CGC, PODER,
  NOME_AUTORID, CPF_AUTORID, CARGO_AUTORID, CARGO_AUTORIDADE, INIMANDATO_AUTORIDADE, FIMMANDATO_AUTORIDADE,
  NOME_CONT, CPF_CONT, CARGO_CONT, CARGO_CONTADOR, CRC_CONT, UF_CRC_CONT, END_CONT, BAIRRO_CONT, CIDADE_CONT, UF_CONT,
  CEP_CONT, FONE_CONT, EMAIL_CONT, INIMANDATO_CONTADOR,
  NOME_TESOU, CPF_TESOU, CARGO_TESOU, CARGO_TESOUREIRO, INIMANDATO_TESOUREIRO,
  NOME_FINAN, CPF_FINAN, CARGO_FINAN, CARGO_FINANCAS)
VALUES (1, 'PREFEITURA MUNICIPAL DE SÃO JOÃO DA CONCEIÇÃO', 'Praça da Matriz, 100', 'Centro', '(24) 2555-1000', '1', 'T',
  4521, '29.547.010/0001-23', '2',
  'José Antônio de Araújo', '294.017.390-72', 'Prefeito Municipal', 'Prefeito Municipal', '2013-01-01', '2016-12-31',
  'Luiz Cláudio Simões', '825.146.093-05', 'Contador', 'Contador Geral', 'RJ-087654/O-3', 'RJ', 'Rua das Acácias, 45', 'Jardim Conceição',
  'São João da Conceição', 'RJ', '27900100', '2425551010', 'contabilidade@saojoaodaconceicao.rj.gov.br', '2013-01-02',
  'Ana Lúcia Conceição', '067.318.254-17', 'Tesoureira', 'Tesoureira Municipal', '2013-01-02',
  'Sérgio Açucena Leite', '361.958.204-15', 'Secretário de Fazenda', 'Secretário Municipal de Administração e Finanças');

INSERT INTO TABEMPRESA (EMPRESA, NOME, ENDERECO, BAIRRO, FONE, TIPO, MNOME, CODAUDESP, CGC, PODER,
  NOME_AUTORID, CPF_AUTORID, CARGO_AUTORID, CARGO_AUTORIDADE, INIMANDATO_AUTORIDADE,
  NOME_CONT, CPF_CONT, CARGO_CONT, CARGO_CONTADOR, CRC_CONT, UF_CRC_CONT)
VALUES (2, 'CÂMARA MUNICIPAL DE SÃO JOÃO DA CONCEIÇÃO', 'Rua Barão do Açúcar, 12', 'Centro', '(24) 2555-2000', '2', 'T',
  4522, '12.904.873/0001-08', '1',
  'Maria Helena Gonçalves', '113.452.870-11', 'Presidente da Câmara', 'Presidente da Câmara Municipal', '2013-01-01',
  'Luiz Cláudio Simões', '825.146.093-05', 'Contador', 'Contador da Câmara', 'RJ-087654/O-3', 'RJ');

INSERT INTO TABEMPRESA (EMPRESA, NOME, ENDERECO, BAIRRO, TIPO, MNOME, CODAUDESP, CGC, PODER,
  NOME_AUTORID, CPF_AUTORID, CARGO_AUTORID, CARGO_AUTORIDADE)
VALUES (3, 'FUNDO MUNICIPAL DE SAÚDE', 'Rua Conceição Brandão, 300', 'São Pedro', '3', 'T',
  NULL, '29.547.010/0002-04', '2',
  'Paulo Roberto Açucena', '196.283.047-04', 'Gestor do Fundo', 'Secretário Municipal de Saúde');

/* -- bodies (powers: 1 legislative, 2 executive) and budget units -- */
INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('1', '01', 'Câmara Municipal');
INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('2', '02', 'Gabinete do Prefeito');
INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('2', '03', 'Secretaria Municipal de Administração e Finanças');
INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('2', '04', 'Secretaria Municipal de Educação');
INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('2', '05', 'Secretaria Municipal de Saúde');

INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('1', '01', '01', '010100', 'Câmara Municipal', 10);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('2', '02', '01', '020100', 'Gabinete do Prefeito', 20);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('2', '03', '01', '030100', 'Secretaria Municipal de Administração e Finanças', 30);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('2', '04', '01', '040100', 'Secretaria Municipal de Educação', 40);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('2', '04', '02', '040200', 'Fundo de Manutenção da Educação Básica - FUNDEB', NULL);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('2', '05', '01', '050100', 'Fundo Municipal de Saúde de São João da Conceição', 50);

/* -- programmes, projects/activities, expense natures -- */
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO) VALUES ('0001', 'Processo Legislativo', 'Garantir o funcionamento da Câmara Municipal e a fiscalização do Poder Executivo.');
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO) VALUES ('0002', 'Gestão Administrativa e Financeira', 'Manter a estrutura administrativa da Prefeitura, a arrecadação e o pagamento da dívida pública municipal com eficiência e transparência.');
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO) VALUES ('0003', 'Educação Básica de Qualidade', 'Ampliar a oferta de vagas em creches e escolas e garantir a merenda escolar a todos os alunos da rede municipal de ensino de São João da Conceição, com profissionais valorizados e espaços adequados.');
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO) VALUES ('0004', 'Saúde para Todos', 'Fortalecer a atenção básica e a saúde da família.');

INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('1003', 'Construção de Creches Municipais', '1');
INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('2001', 'Manutenção das Atividades da Câmara', '2');
INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('2005', 'Manutenção das Atividades Administrativas', '2');
INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('2010', 'Manutenção do Ensino Fundamental e da Merenda Escolar', '2');
INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('2015', 'Atenção Básica em Saúde', '2');
INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('2020', 'Remuneração do Magistério - FUNDEB 60%', '2');
INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('0012', 'Amortização e Encargos da Dívida Contratual', '4');

INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.1.90.11.00', 'Vencimentos e Vantagens Fixas - Pessoal Civil');
INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.3.50.43.00', 'Subvenções Sociais');
INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.3.90.14.00', 'Diárias - Civil');
INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.3.90.30.00', 'Material de Consumo');
INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.3.90.33.00', 'Passagens e Despesas com Locomoção');
INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.3.90.36.00', 'Outros Serviços de Terceiros - Pessoa Física');
INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.3.90.39.00', 'Outros Serviços de Terceiros - Pessoa Jurídica');
INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.3.90.39.05', 'Serviços Técnicos Profissionais - Manutenção de Informática');
INSERT INTO TABCATEC (CATEC, NOME) VALUES ('4.4.90.51.00', 'Obras e Instalações');
INSERT INTO TABCATEC (CATEC, NOME) VALUES ('4.4.90.52.00', 'Equipamentos e Material Permanente');
INSERT INTO TABCATEC (CATEC, NOME) VALUES ('4.6.90.71.00', 'Principal da Dívida Contratual Resgatado');

/* -- funding sources (local code -> court code) and resource links -- */
INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES ('01', 'Recursos do Tesouro - Exercício Corrente');
INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES ('02', 'Recursos de Convênios');
INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES ('05', 'Transferências Vinculadas');

INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, TIPO, FONGRUPO, FONCODIGOTCE) VALUES ('001', 'Recursos Ordinários', 'O', '01', '100');
INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, TIPO, FONGRUPO, FONCODIGOTCE) VALUES ('002', 'Educação - Manutenção e Desenvolvimento do Ensino (25%)', 'V', '01', '101');
INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, TIPO, FONGRUPO, FONCODIGOTCE) VALUES ('003', 'Transferências do FUNDEB', 'V', '05', '118');
INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, TIPO, FONGRUPO, FONCODIGOTCE) VALUES ('004', 'Saúde - Ações e Serviços Públicos (15%)', 'V', '01', '102');
INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, TIPO, FONGRUPO, FONCODIGOTCE) VALUES ('005', 'Convênios com o Estado - Saúde', 'V', '02', '124');
INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, TIPO, FONGRUPO, FONCODIGOTCE) VALUES ('006', 'Royalties do Petróleo', 'V', '05', NULL);

INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('001', 'Recursos Próprios');
INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('002', 'Convênios Concedidos');
INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('003', 'Convênios Recebidos');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '001', 'Tesouro Municipal');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('002', '001', 'Subvenção Social - Assistência ao Idoso');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('003', '010', 'Convênio SES - Saúde da Família');

/* -- creditors and suppliers (creditor 10 carries a CNPJ with a wrong check digit) -- */
INSERT INTO DESFOR (CODIF, NOME, INSMF, ENDERECO, CIDADE, UF) VALUES (1, 'Papelaria São Jorge Ltda', '08.217.533/0001-31', 'Rua do Comércio, 25', 'São João da Conceição', 'RJ');
INSERT INTO DESFOR (CODIF, NOME, INSMF, ENDERECO, CIDADE, UF) VALUES (2, 'Construtora Conceição & Filhos Ltda', '31160247000107', 'Estrada da Serra, km 3', 'Petrópolis', 'RJ');
INSERT INTO DESFOR (CODIF, NOME, INSMF, ENDERECO, CIDADE, UF) VALUES (3, 'Açúcar União Distribuidora de Alimentos Ltda', '04.521.896/0001-05', 'Avenida Brasil, 4500', 'Rio de Janeiro', 'RJ');
INSERT INTO DESFOR (CODIF, NOME, INSMF, ENDERECO, CIDADE, UF) VALUES (4, 'Maria da Conceição Araújo', '15390472616', 'Rua Santa Luzia, 8', 'São João da Conceição', 'RJ');
INSERT INTO DESFOR (CODIF, NOME, INSMF, ENDERECO, CIDADE, UF) VALUES (5, 'João Batista Simões', '408.112.539-29', 'Rua das Flores, 77', 'São João da Conceição', 'RJ');
INSERT INTO DESFOR (CODIF, NOME, INSMF, ENDERECO, CIDADE, UF) VALUES (6, 'Viação Serra Azul Transportes Ltda', '10.456.278/0001-21', 'Rodoviária Municipal', 'São João da Conceição', 'RJ');
INSERT INTO DESFOR (CODIF, NOME, INSMF, ENDERECO, CIDADE, UF) VALUES (7, 'Editora Saber Jurídico Ltda', '28.731.094/0001-98', 'Rua da Assembleia, 10', 'Rio de Janeiro', 'RJ');
INSERT INTO DESFOR (CODIF, NOME, INSMF, ENDERECO, CIDADE, UF) VALUES (8, 'Banco do Brasil S.A.', '00.000.000/0001-91', 'SBS Quadra 1', 'Brasília', 'DF');
INSERT INTO DESFOR (CODIF, NOME, INSMF, ENDERECO, CIDADE, UF) VALUES (9, 'Associação Beneficente Nossa Senhora da Conceição', '19.745.503/0001-14', 'Rua da Igreja, 1', 'São João da Conceição', 'RJ');
INSERT INTO DESFOR (CODIF, NOME, INSMF, ENDERECO, CIDADE, UF) VALUES (10, 'Comercial Três Irmãos Ltda ME', '32.568.112/0001-31', 'Rua Sete de Setembro, 90', 'São João da Conceição', 'RJ');
INSERT INTO DESFOR (CODIF, NOME, INSMF, ENDERECO, CIDADE, UF) VALUES (11, 'Folha de Pagamento - Servidores Municipais', '29.547.010/0001-23', 'Praça da Matriz, 100', 'São João da Conceição', 'RJ');
INSERT INTO DESFOR (CODIF, NOME, INSMF, ENDERECO, CIDADE, UF) VALUES (12, 'Distribuidora Médico-Hospitalar Fluminense Ltda', '06.821.479/0001-03', 'Rua Itaboraí, 300', 'Niterói', 'RJ');
INSERT INTO DESFOR (CODIF, NOME, INSMF, ENDERECO, CIDADE, UF) VALUES (13, 'Estado do Rio de Janeiro - Secretaria de Estado de Saúde', '42.078.561/0001-53', 'Rua México, 128', 'Rio de Janeiro', 'RJ');
INSERT INTO DESFOR (CODIF, NOME, INSMF, ENDERECO, CIDADE, UF) VALUES (14, 'Zé da Viola Produções Artísticas Ltda', '06.309.158/0001-24', 'Rua do Rosário, 5', 'Valença', 'RJ');
INSERT INTO DESFOR (CODIF, NOME, INSMF, ENDERECO, CIDADE, UF) VALUES (15, 'Mercearia Boa Esperança Ltda', '15.520.634/0001-42', 'Rua Conceição, 210', 'São João da Conceição', 'RJ');
INSERT INTO DESFOR (CODIF, NOME, INSMF, ENDERECO, CIDADE, UF) VALUES (16, 'Engenharia Serrana Ltda', '23.987.146/0001-78', 'Avenida Koeler, 400', 'Petrópolis', 'RJ');
INSERT INTO DESFOR (CODIF, NOME, INSMF, ENDERECO, CIDADE, UF) VALUES (17, 'Águas Serra da Conceição Ltda', '05.770.329/0001-55', 'Sítio Boa Vista', 'São João da Conceição', 'RJ');

INSERT INTO DESFORCRC (ID, CODIF, TIPOCERT_TCE, DATAEMICRC, DOCNUMCRC, DATAFIM, DESCCERTIDAO) VALUES (1, 2, '01', '2013-02-10', 'CND 000412013-88888001', '2013-08-09', 'Certidão negativa de débitos - INSS');
INSERT INTO DESFORCRC (ID, CODIF, TIPOCERT_TCE, DATAEMICRC, DOCNUMCRC, DATAFIM, DESCCERTIDAO) VALUES (2, 2, '05', '2013-02-12', 'CRF 2013021212345678', '2013-03-13', 'Certificado de regularidade do FGTS');
INSERT INTO DESFORCRC (ID, CODIF, TIPOCERT_TCE, DATAEMICRC, DOCNUMCRC, DATAFIM, DESCCERTIDAO) VALUES (3, 3, '02', '2013-01-20', 'CND-RFB 7A3B.91C2.0F44.12D9', '2013-07-19', 'Certidão conjunta - Fazenda Federal');
INSERT INTO DESFORCRC (ID, CODIF, TIPOCERT_TCE, DATAEMICRC, DOCNUMCRC, DATAFIM, DESCCERTIDAO) VALUES (4, 12, '04', '2013-03-01', 'CNDM 555/2013', '2013-05-30', 'Certidão negativa municipal - Niterói');

INSERT INTO CADFISCAL (CODIGO, NOME, CREA, CPF) VALUES ('F001', 'Carlos Henrique São Thiago', '123456/D-RJ', '531.670.284-08');
INSERT INTO CADFISCAL (CODIGO, NOME, CREA, CPF) VALUES ('F002', 'Beatriz Conceição Lima', '198765/D-RJ', '620.473.815-17');

/* -- purchasing destinations and cost centres -- */
INSERT INTO DESTINO (COD, DESTI, EMPRESA) VALUES ('01', 'Secretaria Municipal de Administração e Finanças', 1);
INSERT INTO DESTINO (COD, DESTI, EMPRESA) VALUES ('02', 'Secretaria Municipal de Educação - Almoxarifado da Merenda', 1);
INSERT INTO DESTINO (COD, DESTI, EMPRESA) VALUES ('03', 'Secretaria Municipal de Saúde - Farmácia Básica', 1);
INSERT INTO DESTINO (COD, DESTI, EMPRESA) VALUES ('04', 'Câmara Municipal - Setor de Compras', 2);
INSERT INTO DESTINO (COD, DESTI, EMPRESA) VALUES ('05', 'Fundo Municipal de Saúde - Almoxarifado', 3);

INSERT INTO CENTROCUSTO (CODCCUSTO, DESCR, EMPRESA, DESTINO) VALUES (1, 'Administração e Finanças', 1, '01');
INSERT INTO CENTROCUSTO (CODCCUSTO, DESCR, EMPRESA, DESTINO) VALUES (2, 'Educação', 1, '02');
INSERT INTO CENTROCUSTO (CODCCUSTO, DESCR, EMPRESA, DESTINO) VALUES (3, 'Saúde', 1, '03');
INSERT INTO CENTROCUSTO (CODCCUSTO, DESCR, EMPRESA, DESTINO) VALUES (4, 'Câmara Municipal', 2, '04');

INSERT INTO PT_TIPOMOV (CODIGO_TMV, DESCRICAO_TMV) VALUES ('A', 'Incorporação');
INSERT INTO PT_TIPOMOV (CODIGO_TMV, DESCRICAO_TMV) VALUES ('R', 'Reavaliação');
INSERT INTO PT_TIPOMOV (CODIGO_TMV, DESCRICAO_TMV) VALUES ('B', 'Baixa');

/* -- responsible persons who sign the annexes (register of the responsible-persons window) -- */
INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CARGO, CPF, MATRICULA, TIPO_RELAT, TIPO_RESP, CRC, UF_CRC)
VALUES (1, 1, 'Luiz Cláudio Simões', 'Contador Geral', '825.146.093-05', '1203', 'ELABORADO', 'CONTADOR', 'RJ-087654/O-3', 'RJ');
INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CARGO, CPF, MATRICULA, TIPO_RELAT, TIPO_RESP)
VALUES (1, 2, 'Sérgio Açucena Leite', 'Secretário Municipal de Administração e Finanças', '361.958.204-15', '0875', 'CONFERIDO', 'SECRETÁRIO DE FINANÇAS');
INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CARGO, CPF, MATRICULA, TIPO_RELAT, TIPO_RESP)
VALUES (1, 3, 'Ana Lúcia Conceição', 'Tesoureira Municipal', '067.318.254-17', '1410', 'CONFERIDO', 'RESPONSÁVEL PELOS CHEQUES');
INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CARGO, CPF, TIPO_RELAT, TIPO_RESP)
VALUES (1, 4, 'José Antônio de Araújo', 'Prefeito Municipal', '294.017.390-72', 'VISTO', 'PREFEITO MUNICIPAL');
INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CARGO, CPF, MATRICULA, TIPO_RELAT, TIPO_RESP)
VALUES (2, 5, 'Renata Simões Açucena', 'Diretora Administrativa', '742.065.918-49', '0032', 'ELABORADO', 'RESP. PELOS BENS ALMOXARIFADO');

COMMIT;
